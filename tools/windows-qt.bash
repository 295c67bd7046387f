# SPDX-License-Identifier: MIT
# Sourced by the scripts that build against the static Qt for Windows, from
# the project's root: sets windows_qt_args, CMake's arguments for such a
# build (the toolchain, the Qt, built first when the cache has none, and the
# host's Qt tools).
qt=$(tools/build-windows-qt | tail -n 1)
host_cmake_dir=$(dpkg-query -L qt6-base-dev | sed -n 's|/Qt6HostInfo/Qt6HostInfoConfig\.cmake$||p')
# Qt's tools (moc, uic, rcc) are the host's, of the same version.
windows_qt_args=(-DCMAKE_TOOLCHAIN_FILE="$PWD/tools/mingw-w64-toolchain.cmake" -DCHROVANT_WINDOWS_QT="$qt"
    -DCMAKE_PREFIX_PATH="$qt" -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="$host_cmake_dir")
