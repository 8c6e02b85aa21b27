#!/usr/bin/env bash
# Holds the deliverables to their symbol contract. Usage: symbols_test.sh Wrenfold.o greeter
set -euo pipefail
export LC_ALL=C
object=$1
program=$2
status=0

# expect WHAT FOUND EXPECTED_LINE...
expect() {
  diff --label "expected $1" --label found -u <(printf '%s\n' "${@:3}") <(echo "$2") || status=1
}

# symbols FILE NM_OPTION...: a sorted line for each, of its type and its name.
symbols() { nm --demangle "${@:2}" "$1" | cut -c18- | sort; }

elf_type() { readelf --file-header "$1" | awk '$1 == "Type:" { print $2 }'; }

flag='b (anonymous namespace)::wrenfold_initialized'

expect 'type of the object' "$(elf_type "$object")" REL
expect 'global definitions' "$(symbols "$object" --defined-only --extern-only)" \
  'T initialize_Wrenfold'
expect 'undefined references' "$(symbols "$object" --undefined-only)" \
  'U initialize_Init' \
  'U initialize_Wrenfold_Basic' \
  'U runtime::allocate_small(unsigned long)' \
  'U runtime::release_last(runtime::Value const*)'
expect 'variables, with their sizes' \
  "$(nm --demangle --print-size "$object" | grep -i ' [bd] ' | cut -c18-)" "0000000000000001 $flag"
expect 'absolute addresses in the code' \
  "$(readelf --relocs --wide "$object" |
    awk '/^Relocation section/ { code = /\.text/ } code && $3 ~ /^R_X86_64_(32S?|64)$/')" ''

expect 'type of the program' "$(elf_type "$program")" DYN
expect 'loader of the program' "$(readelf --segments "$program" | grep INTERP)" ''
expect 'symbols of the program' \
  "$(symbols "$program" | grep -E ' (main|hello|initialize_(Init|Main|Wrenfold.*))$|::wrenfold_')" \
  'B hello' \
  'T initialize_Init' \
  'T initialize_Main' \
  'T initialize_Wrenfold' \
  'T initialize_Wrenfold_Basic' \
  'T main' \
  "$flag"
exit "$status"
