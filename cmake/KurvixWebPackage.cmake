# The browser package: what `cmake --install` of the WebAssembly build puts
# in <prefix>/share/kurvix/web is an npm package folder as it stands
# (scripts/web-package.sh packs it): the binding, its types, the worklets,
# the module and its binary, package.json, a README and the licence.
set(KURVIX_WEB_PACKAGE_DIR ${CMAKE_INSTALL_DATADIR}/kurvix/web)
foreach(file package.json README.md)
  configure_file(${PROJECT_SOURCE_DIR}/web/package/${file}.in ${CMAKE_BINARY_DIR}/web/package/${file} @ONLY)
endforeach()
install(FILES
  ${PROJECT_SOURCE_DIR}/web/kurvix.js
  ${PROJECT_SOURCE_DIR}/web/kurvix.d.ts
  ${PROJECT_SOURCE_DIR}/web/kurvix-eq.js
  ${PROJECT_SOURCE_DIR}/web/kurvix-eq-node.js
  ${PROJECT_SOURCE_DIR}/web/kurvix-eq-worklet.js
  ${PROJECT_SOURCE_DIR}/web/kurvix-spectrum.js
  ${PROJECT_SOURCE_DIR}/web/kurvix-spectrum-worklet.js
  ${PROJECT_SOURCE_DIR}/web/kurvix-worklet-module.js
  ${PROJECT_SOURCE_DIR}/LICENSE
  ${CMAKE_BINARY_DIR}/web/package/package.json
  ${CMAKE_BINARY_DIR}/web/package/README.md
  ${CMAKE_BINARY_DIR}/web/kurvix_wasm.mjs
  ${CMAKE_BINARY_DIR}/web/kurvix_wasm.wasm
  DESTINATION ${KURVIX_WEB_PACKAGE_DIR})
