# Read by cpack (CPACK_PROJECT_CONFIG_FILE): when SOURCE_DATE_EPOCH is not given, the time of
# the commit the build comes from, for every timestamp CPack writes into the package.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  execute_process(COMMAND git -C "${CPACK_CYLINDOR_SOURCE_DIR}" log -1 --format=%ct
                  OUTPUT_VARIABLE zeit OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE rc ERROR_QUIET)
  if(rc EQUAL 0 AND zeit MATCHES "^[0-9]+$")
    set(ENV{SOURCE_DATE_EPOCH} "${zeit}")
  endif()
endif()
