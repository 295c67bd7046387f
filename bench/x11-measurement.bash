# SPDX-License-Identifier: MIT
# What the benchmarks that measure a running program on X11 share: a fresh
# Xvfb on a free display for each measurement (and openbox where one is
# needed), the subject's window, its CPU and wake-ups and the X server's CPU
# over a span, and medians. Sourced by a script that sets bench_name first;
# SPAN and ROUNDS (defaults 5 s and 5) give the span and the rounds.
#
# CPU is the time a process's threads ran (/proc/PID/task/*/schedstat, to
# the nanosecond; utime+stime in clock ticks where the kernel keeps no
# schedstat), in % of one core. A wake-up is a thread going to sleep and
# being woken again: its voluntary context switches. Involuntary ones, and
# schedstat's count of times run, also count the preemptions that other
# load on the machine causes, which say nothing about the subject.

export LC_ALL=C # decimal points in EPOCHREALTIME and printf

bench_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
span=${SPAN:-5}
rounds=${ROUNDS:-5}
warmup=1
screen_width=1280
screen_height=1024

say() { echo "$bench_name: $*" >&2; }
die() {
    say "$*"
    exit 1
}

if ! [[ $span =~ ^[0-9]*[.]?[0-9]+$ ]] || ! awk -v s="$span" 'BEGIN { exit !(s > 0) }'; then
    die "SPAN must be a positive number of seconds, not '$span'"
fi
[[ $rounds =~ ^[1-9][0-9]*$ ]] || die "ROUNDS must be a positive whole number, not '$rounds'"

# Collects what is missing; each item is a command and its Debian package
# ("Xvfb:xvfb") or, with --target, a built program and its CMake target.
missing=()
need() {
    local item
    if [ "$1" = --target ]; then
        [ -x "$2" ] || missing+=("$2 (build the target $3)")
        return
    fi
    for item; do
        command -v "${item%%:*}" >/dev/null || missing+=("${item%%:*} (Debian package ${item#*:})")
    done
}

end_if_missing() {
    need Xvfb:xvfb xdotool:xdotool python3:python3 getconf:libc-bin
    if [ ${#missing[@]} -gt 0 ]; then
        say "missing:"
        printf '  %s\n' "${missing[@]}" >&2
        exit 1
    fi
    python3 -c 'import ctypes; ctypes.CDLL("libX11.so.6")' 2>/dev/null ||
        die "python3 cannot load libX11.so.6 (Debian package libx11-6)"
}

ticks_per_second=$(getconf CLK_TCK)
work=$(mktemp -d)
export XDG_RUNTIME_DIR=$work # Qt wants one, and it keeps the runs apart
xvfb_pid=
wm_pid=
subject_pid=
sleeper_pid=

stop() {
    local pid=$1
    [ -n "$pid" ] || return 0
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}
cleanup() {
    stop "$sleeper_pid"
    stop "$subject_pid"
    stop_xvfb
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# A fresh X server on the first free display from :150; a display taken
# between the check and the start shows as Xvfb ending at once. It does not
# reset when its last client leaves: while it resets it refuses the next one,
# such as a window manager starting just after a probe of the screen.
start_xvfb() {
    local display=150
    while [ "$display" -lt 250 ]; do
        if [ ! -e "/tmp/.X11-unix/X$display" ] && [ ! -e "/tmp/.X$display-lock" ]; then
            Xvfb ":$display" -screen 0 "${screen_width}x${screen_height}x24" -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
            xvfb_pid=$!
            for _ in $(seq 100); do
                kill -0 "$xvfb_pid" 2>/dev/null || break
                if [ -S "/tmp/.X11-unix/X$display" ]; then
                    export DISPLAY=":$display"
                    return 0
                fi
                sleep 0.05
            done
            stop "$xvfb_pid"
            xvfb_pid=
        fi
        display=$((display + 1))
    done
    die "no X server could be started on :150 to :249 (see Xvfb's own messages with Xvfb :150)"
}

# Ends the window manager too, if one was started.
stop_xvfb() {
    stop "$wm_pid"
    wm_pid=
    stop "$xvfb_pid"
    xvfb_pid=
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

# The time a process's threads ran, in nanoseconds. Tick-sampled utime and
# stime are too coarse for a subject that runs a few microseconds at a time.
cpu_ns() {
    if [ -r "/proc/$1/schedstat" ]; then
        local total=0 ran _ task
        for task in "/proc/$1/task/"*/schedstat; do
            read -r ran _ <"$task" 2>/dev/null || continue # a thread that just ended
            total=$((total + ran))
        done
        echo "$total"
        return
    fi
    local stat
    stat=$(<"/proc/$1/stat")
    # The command name may hold spaces; the fields after it do not.
    read -r -a fields <<<"${stat##*) }"
    echo $(((fields[11] + fields[12]) * 1000000000 / ticks_per_second))
}

# The voluntary context switches of all a process's threads.
wakeups() {
    local total=0 task key value _
    for task in "/proc/$1/task/"*/status; do
        while read -r key value _; do
            if [ "$key" = voluntary_ctxt_switches: ]; then total=$((total + value)); fi
        done 2>/dev/null <"$task" || continue # a thread that just ended
    done
    echo "$total"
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

# The running subject and the X server over the span, after the warm-up;
# sets sample to "subject% X% sum%" and wakeups_per_second.
sample_span() {
    local name=$1
    sleep "$warmup"
    local subject_before xvfb_before wakeups_before started subject_after xvfb_after wakeups_after ended
    subject_before=$(cpu_ns "$subject_pid")
    xvfb_before=$(cpu_ns "$xvfb_pid")
    wakeups_before=$(wakeups "$subject_pid")
    started=$EPOCHREALTIME
    # In the background, so that a TERM or INT ends the run at once.
    sleep "$span" &
    sleeper_pid=$!
    wait "$sleeper_pid"
    sleeper_pid=
    subject_after=$(cpu_ns "$subject_pid")
    xvfb_after=$(cpu_ns "$xvfb_pid")
    wakeups_after=$(wakeups "$subject_pid")
    ended=$EPOCHREALTIME
    kill -0 "$subject_pid" 2>/dev/null || die "the $name ended during the measurement"
    # Percent of one core over the span as it really passed.
    sample=$(awk -v s=$((subject_after - subject_before)) -v x=$((xvfb_after - xvfb_before)) \
        -v t0="$started" -v t1="$ended" \
        'BEGIN { t = t1 - t0; printf "%.2f %.2f %.2f", s / t / 1e7, x / t / 1e7, (s + x) / t / 1e7 }')
    wakeups_per_second=$(awk -v w=$((wakeups_after - wakeups_before)) -v t0="$started" -v t1="$ended" \
        'BEGIN { printf "%.1f", w / (t1 - t0) }')
}

median() {
    sort -g | awk '{ v[NR] = $1 } END { printf "%.2f", (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# Column K of every round's result.
column_median() {
    local k=$1
    shift
    printf '%s\n' "$@" | awk -v k="$k" '{ print $k }' | median
}
