# mb_web_page(TARGET): links the game as the web page's script, wasm and data into
# ${CMAKE_BINARY_DIR}/site, beside the page (web/index.html): a folder any static server can serve.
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
  configure_file(${page}/index.html ${MB_WEB_SITE}/index.html COPYONLY)
endfunction()
