# SPDX-License-Identifier: MIT
# What the benchmarks that measure a running program share, whatever its
# display server: the span and the rounds, what is missing, the CPU and
# wake-ups of a subject and of its display server over a span, and medians.
# Sourced by a script that sets bench_name first and defines stop_server,
# which ends its display server (server_pid) and whatever runs on it; SPAN
# and ROUNDS (defaults 5 s and 5) give the span and the rounds.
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
# ("Xvfb:xvfb") or, with --target, a built file and its CMake target.
missing=()
need() {
    local item
    if [ "$1" = --target ]; then
        [ -e "$2" ] || missing+=("$2 (build the target $3)")
        return
    fi
    for item; do
        command -v "${item%%:*}" >/dev/null || missing+=("${item%%:*} (Debian package ${item#*:})")
    done
}

end_if_missing() {
    if [ ${#missing[@]} -gt 0 ]; then
        say "missing:"
        printf '  %s\n' "${missing[@]}" >&2
        exit 1
    fi
}

ticks_per_second=$(getconf CLK_TCK)
work=$(mktemp -d)
server_pid=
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
    stop_server
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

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

peak_mb() {
    awk '/^VmHWM:/ { printf "%.1f", $2 / 1024 }' "/proc/$1/status"
}

# The running subject and its display server over the span, after the
# warm-up; sets sample to "subject% server% sum%" and wakeups_per_second.
sample_span() {
    local name=$1
    sleep "$warmup"
    local subject_before server_before wakeups_before started subject_after server_after wakeups_after ended
    subject_before=$(cpu_ns "$subject_pid")
    server_before=$(cpu_ns "$server_pid")
    wakeups_before=$(wakeups "$subject_pid")
    started=$EPOCHREALTIME
    # In the background, so that a TERM or INT ends the run at once.
    sleep "$span" &
    sleeper_pid=$!
    wait "$sleeper_pid"
    sleeper_pid=
    subject_after=$(cpu_ns "$subject_pid")
    server_after=$(cpu_ns "$server_pid")
    wakeups_after=$(wakeups "$subject_pid")
    ended=$EPOCHREALTIME
    kill -0 "$subject_pid" 2>/dev/null || die "the $name ended during the measurement"
    # Percent of one core over the span as it really passed.
    sample=$(awk -v s=$((subject_after - subject_before)) -v x=$((server_after - server_before)) \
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
