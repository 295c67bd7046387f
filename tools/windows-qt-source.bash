# SPDX-License-Identifier: MIT
# Sourced, from the project's root, by the scripts that need Debian's
# qt6-base source of the static Qt for Windows: sets version (the installed
# qt6-base-dev's source version), cache (the project's cache folder, whose
# lock it takes on file descriptor 4) and apt, and defines print_dsc.

version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/chrovant
mkdir -p "$cache/apt/sources" "$cache/apt/lists/partial" "$cache/windows-qt"
exec 4>"$cache/windows-qt.lock"
flock 4

# apt with the system's archives and keys, but as source archives and with
# lists of its own, so the system's apt configuration and state stay as they
# are. Downloads run as the caller: apt's own user cannot write here.
apt=(apt-get -q -o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$cache/apt/sources"
    -o Dir::State::Lists="$cache/apt/lists" -o Dir::Cache="$cache/apt/cache"
    -o APT::Sandbox::User="$(id -un)")
# shellcheck disable=SC2154 # system_list and system_parts come from this eval
eval "$(apt-config shell system_list Dir::Etc::sourcelist/f system_parts Dir::Etc::sourceparts/d)"
rm -f "$cache/apt/sources/"*
for list in "$system_list" "$system_parts"*.list; do
    [ -f "$list" ] || continue
    sed -nE 's/^[[:space:]]*deb(-src)?([[:space:]])/deb-src\2/p' "$list" | sort -u \
        >"$cache/apt/sources/$(basename "$list")"
done
for sources in "$system_parts"*.sources; do
    [ -f "$sources" ] || continue
    sed -E 's/^Types:.*/Types: deb-src/I' "$sources" >"$cache/apt/sources/$(basename "$sources")"
done

# Prints the source's .dsc with its hash from the signed lists. The lists
# are fetched, and their signature checked, only when they lack this
# version: a Qt already built is found offline.
print_dsc() {
    local uris
    if ! uris=$("${apt[@]}" source --print-uris "qt6-base=$version" 2>/dev/null); then
        "${apt[@]}" update >&2
        uris=$("${apt[@]}" source --print-uris "qt6-base=$version")
    fi
    grep -o "\.dsc' .*SHA256:[0-9a-f]*" <<<"$uris"
}
