#!/usr/bin/env bash
# The includes of src/ follow the layers: a file of a layer includes the headers of its own layer, of the
# layers below it that its layer names, and the public header (zorev/), never a header of a layer above.
# Every folder of src/ is a layer. The layers come from CMakeLists.txt (ZOREV_LAYERS), lowest first, each
# as "layer: the layers below it that it uses"; the files directly in src/ (main.cpp) stand above them all.
#   layer_order.sh SOURCE_DIR LAYER_ENTRY...
set -u
cd "$1/src" || exit 2
shift
[ $# -gt 0 ] || { echo "no layers given"; exit 2; }

declare -A rank uses
index=0
status=0
for entry in "$@"; do
  layer=${entry%%:*}
  rank[$layer]=$index
  uses[$layer]=" ${entry#*:} "
  index=$((index + 1))
done
# A layer names only layers below it.
for entry in "$@"; do
  layer=${entry%%:*}
  for used in ${entry#*:}; do
    if [ -z "${rank[$used]+set}" ]; then
      echo "layer $layer uses $used, which is not a layer"
      status=1
    elif [ "${rank[$used]}" -ge "${rank[$layer]}" ]; then
      echo "layer $layer uses $used, which is not below it"
      status=1
    fi
  done
done
for folder in */; do
  folder=${folder%/}
  if [ -z "${rank[$folder]+set}" ]; then
    echo "src/$folder/ is not in the list of layers"
    status=1
  fi
done

# Every include of a folder's header: FILE:LINE:FOLDER.
while IFS=: read -r file line included; do
  layer=${file%%/*}
  [ "$file" != "$layer" ] || continue  # a file directly in src/, above every layer
  [ "$included" != "zorev" ] || continue  # the public header
  [ -n "${rank[$layer]+set}" ] || continue  # reported above as a folder without a layer
  [ "$included" != "$layer" ] || continue
  if [ -z "${rank[$included]+set}" ]; then
    echo "src/$file:$line: $layer includes $included/, which is not a layer"
  elif [ "${rank[$included]}" -gt "${rank[$layer]}" ]; then
    echo "src/$file:$line: $layer includes $included/, a layer above it"
  elif [[ ${uses[$layer]} != *" $included "* ]]; then
    echo "src/$file:$line: $layer includes $included/, which the layer does not name among its uses"
  else
    continue
  fi
  status=1
done < <(grep -rnE '^\s*#\s*include\s+"[^"/]+/' --include='*.h' --include='*.cpp' . |
           sed -E 's|^\./||; s|^([^:]+):([0-9]+):\s*#\s*include\s+"([^"/]+)/.*|\1:\2:\3|')
exit $status
