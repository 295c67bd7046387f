# SPDX-License-Identifier: MIT
# Shared by bench/readout-cpu and bench/readout-cpu-wayland: CPU over a span
# of a subject and of the display server that draws it, and the rounds that
# set the program against the reference labels and the floor. Sourced; the
# sourcing script sets `bench` (its name for messages), `span`, `warmup` and
# `rounds`, names its display server in `server_name` and defines
# measure_program SIZE (which sets result and the geometry the others take),
# measure_reference SIZE NAME ARGS... and describe_size SIZE, which prints
# the heading of a size's table.

say() { echo "$bench: $*" >&2; }
die() {
    say "$*"
    exit 1
}

check_span_and_rounds() {
    if ! [[ $span =~ ^[0-9]*[.]?[0-9]+$ ]] || ! awk -v s="$span" 'BEGIN { exit !(s > 0) }'; then
        die "SPAN must be a positive number of seconds, not '$span'"
    fi
    [[ $rounds =~ ^[1-9][0-9]*$ ]] || die "ROUNDS must be a positive whole number, not '$rounds'"
}

stop() {
    local pid=$1
    [ -n "$pid" ] || return 0
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

ticks_per_second=$(getconf CLK_TCK)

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

peak_mb() {
    awk '/^VmHWM:/ { printf "%.1f", $2 / 1024 }' "/proc/$1/status"
}

# CPU of the running subject and of the server over the span after the
# warm-up, in % of one core; sets result to "subject server sum peak-MB".
measure_span() {
    local name=$1 subject=$2 server=$3
    sleep "$warmup"
    local subject_before server_before started subject_after server_after ended
    subject_before=$(cpu_ns "$subject")
    server_before=$(cpu_ns "$server")
    started=$EPOCHREALTIME
    # In the background, so that a TERM or INT ends the run at once.
    sleep "$span" &
    sleeper_pid=$!
    wait "$sleeper_pid"
    sleeper_pid=
    subject_after=$(cpu_ns "$subject")
    server_after=$(cpu_ns "$server")
    ended=$EPOCHREALTIME
    kill -0 "$subject" 2>/dev/null || die "the $name ended during the measurement"
    local peak
    peak=$(peak_mb "$subject")
    # Percent of one core over the span as it really passed.
    result=$(awk -v s=$((subject_after - subject_before)) -v x=$((server_after - server_before)) \
        -v t0="$started" -v t1="$ended" -v peak="$peak" \
        'BEGIN { t = (t1 - t0) * 1e9; printf "%.2f %.2f %.2f %s", 100 * s / t, 100 * x / t, 100 * (s + x) / t, peak }')
}

median() {
    sort -g | awk '{ v[NR] = $1 } END { printf "%.2f", (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# Column K (1 subject %, 2 server %, 3 sum %, 4 peak MB) of every round's result.
column_median() {
    local k=$1
    shift
    printf '%s\n' "$@" | awk -v k="$k" '{ print $k }' | median
}

# The program, the reference and the floor in turn, round after round, each
# round giving its own ratios; appends the table to $work/results.txt.
run_rounds() {
    local size=$1 round
    local programs=() references=() floors=() ratios=() above_program=() above_reference=()
    for round in $(seq "$rounds"); do
        say "$size, round $round of $rounds"
        measure_program "$size"
        programs+=("$result")
        measure_reference "$size" reference
        references+=("$result")
        measure_reference "$size" floor --floor
        floors+=("$result")
        local p r f
        p=$(awk '{ print $3 }' <<<"${programs[-1]}")
        r=$(awk '{ print $3 }' <<<"${references[-1]}")
        f=$(awk '{ print $3 }' <<<"${floors[-1]}")
        ratios+=("$(awk -v p="$p" -v r="$r" 'BEGIN { printf "%.2f", (r > 0 ? p / r : 0) }')")
        above_program+=("$(awk -v p="$p" -v f="$f" 'BEGIN { printf "%.2f", p - f }')")
        above_reference+=("$(awk -v r="$r" -v f="$f" 'BEGIN { printf "%.2f", r - f }')")
    done

    {
        describe_size "$size"
        printf '  %-10s %10s %10s %10s %10s\n' subject 'subject %' "$server_name %" 'sum %' 'peak MB'
        local name
        for name in program reference floor; do
            local -n results=${name}s
            printf '  %-10s %10s %10s %10s %10s\n' "$name" "$(column_median 1 "${results[@]}")" \
                "$(column_median 2 "${results[@]}")" "$(column_median 3 "${results[@]}")" \
                "$(column_median 4 "${results[@]}")"
        done
        echo "  program / reference (sum): $(printf '%s\n' "${ratios[@]}" | median)  (rounds: ${ratios[*]})"
        echo "  above the floor (sum): program $(printf '%s\n' "${above_program[@]}" | median) %" \
            "(rounds: ${above_program[*]}), reference $(printf '%s\n' "${above_reference[@]}" | median) %"
        echo
    } >>"$work/results.txt"
}
