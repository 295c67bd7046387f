# SPDX-License-Identifier: MIT
# Shared by bench/readout-cpu and bench/readout-cpu-wayland: the rounds that
# set the program against the reference labels and the floor. Sourced after
# bench/measurement.bash; the sourcing script names its display server in
# server_name and defines measure_program SIZE (which sets result to
# "subject% server% sum% peak-MB" and the geometry the others take),
# measure_reference SIZE NAME ARGS... and describe_size SIZE, which prints
# the heading of a size's table.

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
