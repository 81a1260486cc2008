# SPDX-License-Identifier: MIT
# sw.js from sw.js.in: the page's every file, and a cache named for the
# version and for the files' contents, so that a new build of the same
# version is a new cache too and replaces the old one.
#   cmake -DSITE=dir -DFILES="index.html;..." -DVERSION=1.0.0 -DTEMPLATE=sw.js.in -P service-worker.cmake
cmake_minimum_required(VERSION 3.25)
list(SORT FILES)
set(listing "")
set(names "")
foreach(name IN LISTS FILES)
  file(SHA256 ${SITE}/${name} hash)
  string(APPEND listing "${name} ${hash}\n")
  string(APPEND names "  './${name}',\n")
endforeach()
string(SHA256 digest "${listing}")
string(SUBSTRING "${digest}" 0 16 digest)
set(CACHE_NAME "zavit-${VERSION}-${digest}")
set(FILE_LIST "${names}")
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
