# mb_web_page(TARGET): links the game as the web page's script, wasm and data into
# ${CMAKE_BINARY_DIR}/site, beside the page (web/index.html), its service worker and manifest, with
# brotli and gzip copies of the big files: a folder any static server can serve (web/serve.mjs
# sends the compressed copies).
set(MB_WEB_SITE ${CMAKE_BINARY_DIR}/site)
set(MB_WEB_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)

function(mb_web_page target)
  set(page ${PROJECT_SOURCE_DIR}/web)
  file(GLOB_RECURSE asset_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${MB_WEB_SITE} SUFFIX ".js"
                        LINK_DEPENDS "${page}/pre.js;${asset_files}")
  target_link_options(
    ${target} PRIVATE
    -sENVIRONMENT=web
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=33554432
    -sEXPORTED_RUNTIME_METHODS=ccall
    -lidbfs.js
    "SHELL:--pre-js ${page}/pre.js"
    # The game opens its designer data and font where the desktop finds them.
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/assets"
    "SHELL:--preload-file ${MB_WEB_FONT}@${MB_WEB_FONT}")
  # The page, service worker, manifest, icons and compressed copies follow the linked game.
  find_program(MB_NODE node REQUIRED)
  set(site_files ${page}/index.html ${page}/sw.js ${page}/manifest.webmanifest ${page}/build-site.mjs
                 ${page}/icon.mjs)
  add_custom_command(
    OUTPUT ${MB_WEB_SITE}/sw.js
    COMMAND ${MB_NODE} ${page}/build-site.mjs ${MB_WEB_SITE} ${page}
    DEPENDS ${target} ${site_files}
    COMMENT "Finishing the web site in ${MB_WEB_SITE}"
    VERBATIM)
  add_custom_target(web-site ALL DEPENDS ${MB_WEB_SITE}/sw.js)
endfunction()
