# SPDX-License-Identifier: MIT
# What the benchmarks that measure a running program on X11 share, besides
# bench/measurement.bash: a fresh Xvfb on a free display for each
# measurement (and openbox where one is needed), the subject's window, and
# whether its readout moves. Sourced by a script that sets bench_name first.

# shellcheck source=bench/measurement.bash
source "$(dirname "${BASH_SOURCE[0]}")/measurement.bash"
screen_width=1280
screen_height=1024
export XDG_RUNTIME_DIR=$work # Qt wants one, and it keeps the runs apart
wm_pid=

need Xvfb:xvfb xdotool:xdotool python3:python3
if command -v python3 >/dev/null && ! python3 -c 'import ctypes; ctypes.CDLL("libX11.so.6")' 2>/dev/null; then
    missing+=("libX11.so.6 for python3 (Debian package libx11-6)")
fi

# A fresh X server on the first free display from :150; a display taken
# between the check and the start shows as Xvfb ending at once. It does not
# reset when its last client leaves: while it resets it refuses the next one,
# such as a window manager starting just after a probe of the screen.
start_xvfb() {
    local display=150
    while [ "$display" -lt 250 ]; do
        if [ ! -e "/tmp/.X11-unix/X$display" ] && [ ! -e "/tmp/.X$display-lock" ]; then
            Xvfb ":$display" -screen 0 "${screen_width}x${screen_height}x24" -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
            server_pid=$!
            for _ in $(seq 100); do
                kill -0 "$server_pid" 2>/dev/null || break
                if [ -S "/tmp/.X11-unix/X$display" ]; then
                    export DISPLAY=":$display"
                    return 0
                fi
                sleep 0.05
            done
            stop "$server_pid"
            server_pid=
        fi
        display=$((display + 1))
    done
    die "no X server could be started on :150 to :249 (see Xvfb's own messages with Xvfb :150)"
}

# Ends the X server, and the window manager too, if one was started.
stop_server() {
    stop "$wm_pid"
    wm_pid=
    stop "$server_pid"
    server_pid=
}

# Openbox with its default settings, not the user's, on the current X
# server, once it manages the screen.
start_openbox() {
    XDG_CONFIG_HOME=$work openbox --sm-disable >"$work/openbox.log" 2>&1 &
    wm_pid=$!
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        kill -0 "$wm_pid" 2>/dev/null || break
        sleep 0.05
    done
    tail -n 20 "$work/openbox.log" >&2
    die "openbox did not start"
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

readout_moves() {
    python3 "$bench_dir/readout_moves.py" "$@"
}
