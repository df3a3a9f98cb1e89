#!/bin/sh
# Runs inside dbus-run-session: record the session env, start pipewire (mutter screencast), then the compositor.
W=$1; shift
env > "$W/session.env"
if [ "$WITH_PIPEWIRE" = 1 ]; then
  pipewire > "$W/pipewire.log" 2>&1 & echo $! >> "$W/helpers.pid"
  sleep 1
  wireplumber > "$W/wireplumber.log" 2>&1 & echo $! >> "$W/helpers.pid"
fi
exec "$@"
