#!/usr/bin/env bash
# Installs the Debian 12 packages the client, the local service and the tests need.
set -euo pipefail
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends \
  build-essential cmake ninja-build ccache mold lld pkg-config git clang-format clang-tidy python3 \
  qt6-base-dev qt6-base-dev-tools qt6-declarative-dev qt6-declarative-dev-tools \
  qml6-module-qtqml qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-layouts \
  qml6-module-qtquick-window qml6-module-qtquick-templates qml6-module-qtqml-workerscript \
  qml6-module-qtquick-dialogs qml6-module-qttest qml6-module-qtquick-shapes qml6-module-qtqml-models \
  qml6-module-qt5compat-graphicaleffects qt6-5compat-dev \
  qt6-svg-dev qt6-websockets-dev libqt6sql6-sqlite libsqlite3-dev \
  qcoro-qt6-dev nlohmann-json3-dev qtkeychain-qt6-dev libsecret-1-dev \
  libboost-dev libmd4c-dev libmd4c-html0-dev libmpv-dev libzip-dev libqrencode-dev \
  qt6-pdf-dev qml6-module-qtquick-pdf qml6-module-qt-labs-folderlistmodel \
  fonts-inter fonts-jetbrains-mono fonts-noto-core fonts-noto-color-emoji fonts-materialdesignicons-webfont \
  qt6-multimedia-dev qml6-module-qtmultimedia \
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-libav gstreamer1.0-gl \
  qt6-webengine-dev qml6-module-qtwebengine qml6-module-qtwebchannel ffmpeg \
  pocketsphinx libpocketsphinx-dev pocketsphinx-en-us espeak-ng sox \
  libavcodec-dev libavformat-dev libavutil-dev libswresample-dev \
  xvfb xauth imagemagick gnome-keyring dbus dbus-x11 libgl1-mesa-dri >/dev/null
