#!/bin/sh
# Runs a command on a session bus of its own (dbus-run-session, named first)
# with a runtime directory of its own. The accessibility bus's launcher puts
# its socket at one fixed path inside the runtime directory (in ~/.cache
# when there is none), so sessions side by side would take each other's
# accessibility bus, and a reader or a program find the other session's.
set -eu
bus_session=$1
shift
dir=$(mktemp -d "${TMPDIR:-/tmp}/velorina-session.XXXXXX")
trap 'rm -rf "$dir"' EXIT
XDG_RUNTIME_DIR=$dir "$bus_session" -- "$@"
