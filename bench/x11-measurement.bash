# SPDX-License-Identifier: MIT
# What the benchmarks that measure a running program on X11 share, besides
# bench/measurement.bash: a fresh Xvfb for each measurement (and openbox
# where one is needed), the subject's window, and
# whether its readout moves. Sourced by a script that sets bench_name first.

# shellcheck source=bench/measurement.bash
source "$(dirname "${BASH_SOURCE[0]}")/measurement.bash"
screen_width=1280
screen_height=1024
export XDG_RUNTIME_DIR=$work # Qt wants one, and it keeps the runs apart
harness_pid=

need Xvfb:xvfb xdotool:xdotool python3:python3
if command -v python3 >/dev/null && ! python3 -c 'import ctypes; ctypes.CDLL("libX11.so.6")' 2>/dev/null; then
    missing+=("libX11.so.6 for python3 (Debian package libx11-6)")
fi

# A fresh X server from the smoke tests' harness, with openbox where the
# arguments say --openbox, kept until stop_server; sets DISPLAY and
# server_pid, the X server's.
start_xvfb() {
    rm -f "$work/display"
    "$bench_dir/../tests/smoke/harness.py" --screen "${screen_width}x${screen_height}x24" "$@" -- sh -c \
        'echo "$DISPLAY $CHROVANT_DISPLAY_SERVER_PID" >"$0.new" && mv "$0.new" "$0" && exec sleep infinity' \
        "$work/display" >"$work/xvfb.log" 2>&1 &
    harness_pid=$!
    for _ in $(seq 400); do
        [ -s "$work/display" ] && break
        kill -0 "$harness_pid" 2>/dev/null || break
        sleep 0.05
    done
    [ -s "$work/display" ] || { tail -n 20 "$work/xvfb.log" >&2; die "no X server could be started"; }
    read -r DISPLAY server_pid <"$work/display"
    export DISPLAY
}

# Ends the X server and whatever the harness started with it.
stop_server() {
    stop "$harness_pid"
    harness_pid=
    server_pid=
}

# Sets subject_pid and window.
start_subject() {
    local title=$1
    shift
    QT_QPA_PLATFORM=xcb "$@" >"$work/subject.log" 2>&1 &
    subject_pid=$!
    window=$(timeout 20 xdotool search --sync --onlyvisible --name "$title" 2>/dev/null | head -n 1 || true)
    if [ -z "$window" ]; then
        tail -n 20 "$work/subject.log" >&2
        die "no window titled /$title/ from $1 within 20 s"
    fi
    xdotool windowfocus --sync "$window"
}

# Whether the readout in window $1 changes within $2 seconds (default 0.5).
readout_moves() {
    "$bench_dir/../tests/smoke/harness.py" --counting "$1" --seconds "${2:-0.5}"
}
