#include "nebenarbeit.h"

#include <sys/resource.h>
#include <unistd.h>

namespace nebenarbeit {

void alsNebenarbeit()
{
    // Linux keeps a nice value per thread; this one's alone is raised. Where it cannot be, the
    // thread works at the priority it has.
    (void)setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);
}

} // namespace nebenarbeit
