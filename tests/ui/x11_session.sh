# SPDX-License-Identifier: MIT
# Shared by the tests that drive the built program on a real X server:
# window geometry as the window manager frames it, input as a person gives
# it, a real window manager and a busy machine. Sourced; needs xdotool,
# xprop and xwininfo (x11-utils), openbox and ImageMagick.

# Sets frame_x, frame_y, outer_w, outer_h and client_w, client_h for window
# $1: the frame's position and size where a window manager frames it, the
# window's own otherwise.
read_geometry() {
    local info extents
    info=$(xwininfo -id "$1")
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ,)
    local left=0 right=0 top=0 bottom=0 x y
    [ -n "$extents" ] && read -r left right top bottom <<<"$extents"
    x=$(awk '/Absolute upper-left X/ { print $4 }' <<<"$info")
    y=$(awk '/Absolute upper-left Y/ { print $4 }' <<<"$info")
    client_w=$(awk '/^ *Width:/ { print $2 }' <<<"$info")
    client_h=$(awk '/^ *Height:/ { print $2 }' <<<"$info")
    frame_x=$((x - left))
    frame_y=$((y - top))
    outer_w=$((client_w + left + right))
    outer_h=$((client_h + top + bottom))
}

describe_geometry() {
    read_geometry "$1"
    echo "${frame_x},${frame_y} ${outer_w}x${outer_h}"
}

# Waits until window $1's geometry reads as $2 ("x,y WxH", or "WxH" alone),
# and fails saying what it was instead.
expect_geometry() {
    local window=$1 wanted=$2 what=$3 now=
    for _ in $(seq 100); do
        now=$(describe_geometry "$window")
        [[ "$now" == "$wanted" || "${now#* }" == "$wanted" ]] && return 0
        sleep 0.1
    done
    echo "FAIL $what: the window is at $now, not $wanted"
    return 1
}

# The first visible window that xdotool's search options select, such as
# --name REGEX or --class NAME. A search fails outright
# when some window goes away while it runs, as programs' helper windows do at
# start-up, so it is tried again.
find_window() {
    local found=
    for _ in $(seq 200); do
        found=$(xdotool search --onlyvisible "$@" 2>/dev/null | head -n 1) || true
        [ -n "$found" ] && break
        sleep 0.1
    done
    echo "$found"
}

# Ctrl is held until the letter is let go, as commands act on the release
# (xdotool's "key ctrl+t" lets Ctrl go first).
ctrl() { xdotool keydown Control_L key "$1" keyup Control_L; }

# Waits until window $1 stands above window $2 in the window manager's
# stacking order, and fails saying so.
expect_above() {
    local upper lower stacking
    upper=$(printf '0x%x' "$1")
    lower=$(printf '0x%x' "$2")
    for _ in $(seq 50); do
        stacking=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g')
        [[ " $stacking " == *" $lower "*"$upper "* ]] && return 0
        sleep 0.1
    done
    echo "FAIL $3: $upper is not above $lower in the stacking order, bottom to top: $stacking"
    return 1
}

# Starts openbox, writing to $wm_log, and waits until it manages the screen;
# its process goes into pids. Ends the test where it does not start.
start_openbox() {
    openbox --sm-disable >"$wm_log" 2>&1 &
    wm_pid=$!
    pids+=("$wm_pid")
    for _ in $(seq 300); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.1
    done
    wm_running || { echo "FAIL openbox did not start:"; cat "$wm_log"; exit 1; }
}

wm_running() {
    kill -0 "$wm_pid" 2>/dev/null && xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

# A busy machine: one busy loop per core, bounded in time; into pids.
keep_machine_busy() {
    for _ in $(seq "$(nproc)"); do
        timeout 600 sh -c 'while :; do :; done' &
        pids+=($!)
    done
}

# Where the white ink of the readout lies in the client area of window $1,
# in its top $2 rows (above the buttons): "left top right bottom". Reads
# client_w, which read_geometry sets.
readout_ink() {
    local window=$1 rows=$2
    import -window "$window" png:- |
        convert - -crop "${client_w}x${rows}+0+0" +repage -fuzz 4% -fill black +opaque white -format '%@' info: |
        awk -F'[x+]' '{ print $3, $4, $3 + $1, $4 + $2 }'
}
