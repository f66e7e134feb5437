# The files an install puts under its prefix, shared by the tree and package tests. Sourced, not run.
# expected_files APP_ID: one path a line, relative to the prefix, sorted.
expected_files() {
  local app_id=$1 size
  {
    printf '%s\n' bin/orvo bin/orvo-tool share/man/man1/orvo.1.gz share/man/man1/orvo-tool.1.gz \
      share/doc/orvo/changelog.gz share/doc/orvo/copyright share/lintian/overrides/orvo \
      "share/applications/$app_id.desktop" "share/metainfo/$app_id.metainfo.xml" "share/mime/packages/$app_id.xml" \
      "share/icons/hicolor/scalable/apps/$app_id.svg"
    for size in "${ORVO_ICON_SIZES[@]}"; do echo "share/icons/hicolor/${size}x$size/apps/$app_id.png"; done
  } | sort
}

# The usual sizes of a desktop icon theme, in pixels.
ORVO_ICON_SIZES=(16 22 24 32 48 64 128 256)
