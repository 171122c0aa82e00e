# SPDX-FileCopyrightText: 2026 The Cifrograi developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by the end-to-end scripts: every process started after this (also those a session bus
# starts on demand) inherits a tag in its environment, and the clean-up ends them all by it.
#
#   . e2e_processes.sh NAME

export CIFROGRAI_E2E_TAG="$1-$$-$RANDOM$RANDOM"

tagged_processes() {
    local environ pid
    for environ in /proc/[0-9]*/environ; do
        pid=${environ#/proc/}
        pid=${pid%/environ}
        [ "$pid" = "$$" ] || [ "$pid" = "$BASHPID" ] && continue
        grep -qzxF "CIFROGRAI_E2E_TAG=$CIFROGRAI_E2E_TAG" "$environ" 2>/dev/null && echo "$pid"
    done
}

# Asks the tagged processes to end, waits up to five seconds, then kills what is left.
stop_tagged_processes() {
    local pids attempt
    pids=$(tagged_processes)
    [ -n "$pids" ] && kill -TERM $pids 2>/dev/null
    for attempt in $(seq 1 50); do
        pids=$(tagged_processes)
        [ -z "$pids" ] && break
        sleep 0.1
    done
    if [ -n "$pids" ]; then
        kill -KILL $pids 2>/dev/null
        sleep 0.1
    fi
}

# Makes the private work folder $work and sets the clean-up for the script's exit: the tagged
# processes are ended, the folder removed, and on a failure (any status but 0 and 77, skipped)
# the end of each named log $work/NAME.log is shown first.
#
#   start_work_folder LOG...
start_work_folder() {
    e2e_logs=("$@")
    work=$(mktemp -d)
    chmod 700 "$work"
    trap e2e_cleanup EXIT
    trap 'exit 130' INT
    trap 'exit 143' TERM
}

e2e_cleanup() {
    local status=$? f
    trap - EXIT INT TERM
    stop_tagged_processes
    if [ $status -ne 0 ] && [ $status -ne 77 ]; then
        for f in "${e2e_logs[@]}"; do
            [ -s "$work/$f.log" ] && { echo "--- $f log"; tail -n 200 "$work/$f.log"; }
        done
    fi
    rm -rf "$work"
    exit $status
}
