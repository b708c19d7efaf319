# stamp_sw.cmake: writes the service worker next to the built page with the build's version: the
# game's version and a digest of the files it caches, so every new build is a new service worker
# and phones that installed the game fetch it. Run with -DSRC=sw.js -DOUT_DIR=build-web -DVERSION=x.
set(digest_input "")
foreach(f index.html riftline.js riftline.wasm riftline.data manifest.webmanifest icon.svg)
  file(SHA256 "${OUT_DIR}/${f}" h)
  string(APPEND digest_input "${h}")
endforeach()
string(SHA256 digest "${digest_input}")
string(SUBSTRING "${digest}" 0 12 digest)
file(READ "${SRC}" text)
string(REPLACE "@RIFTLINE_BUILD_VERSION@" "${VERSION}-${digest}" text "${text}")
file(WRITE "${OUT_DIR}/sw.js.new" "${text}")
file(RENAME "${OUT_DIR}/sw.js.new" "${OUT_DIR}/sw.js")
