# Sourced: sets up Debian's emscripten for Qt's CMake and for emcc itself.
#   web_cache   where the web build keeps what it makes outside the repository (set before sourcing)
#
# Qt's CMake finds emscripten through $EMSDK: it reads EMSCRIPTEN_ROOT from $EMSDK/.emscripten and runs
# $EMSDK/<that root>/emcc --version. Debian keeps emcc in /usr/bin and the rest in /usr/share/emscripten,
# so a small folder of links stands in for the SDK's layout.
emsdk="$web_cache/emsdk"
if [ ! -x "$emsdk/upstream/emscripten/emcc" ]; then
  mkdir -p "$emsdk/upstream/emscripten"
  echo "EMSCRIPTEN_ROOT = 'upstream/emscripten'" >"$emsdk/.emscripten"
  for tool in emcc em++ emar emranlib; do
    ln -sfn "/usr/bin/$tool" "$emsdk/upstream/emscripten/$tool"
  done
  ln -sfn /usr/share/emscripten/cmake "$emsdk/upstream/emscripten/cmake"
fi
export EMSDK="$emsdk"
# emcc's own JavaScript needs Debian's node modules (acorn), which a node from elsewhere does not look in.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
emscripten_toolchain=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
