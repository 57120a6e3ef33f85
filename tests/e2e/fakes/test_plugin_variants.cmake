# Variants of the test plug-in, built from test_plugin.cpp with their name, version, minimum
# CLI version and namespace fixed at compile time, so that tests install, update, run and
# remove real plug-in binaries. Each row: target name, plug-in name, version, minimum CLI
# version, namespace.
set(test_plugin_variants
  "plugin_echo_1_0_0|echo|1,0,0|0,5,0|echo"
  "plugin_echo_1_1_0|echo|1,1,0|0,5,0|echo"
  "plugin_echo_2_0_0|echo|2,0,0|0,5,0|echo"
  "plugin_hello_1_0_0|hello|1,0,0|0,0,0|hello"
  "plugin_hello_1_1_0|hello|1,1,0|0,0,0|hello"
  "plugin_future_cli|future|1,0,0|9,0,0|future"
  "plugin_core_namespace|intruder|1,0,0|0,5,0|resource"
  "plugin_path_name|../evil|1,0,0|0,5,0|evil"
  "plugin_no_name||1,0,0|0,5,0|nameless"
)
foreach(variant IN LISTS test_plugin_variants)
  string(REPLACE "|" ";" fields "${variant}")
  list(GET fields 0 target)
  list(GET fields 1 plugin_name)
  list(GET fields 2 version)
  list(GET fields 3 min_cli)
  list(GET fields 4 plugin_namespace)
  add_executable(${target} "${CMAKE_CURRENT_LIST_DIR}/test_plugin.cpp")
  target_link_libraries(${target} PRIVATE zt_sdk)
  target_compile_definitions(${target} PRIVATE
    "TP_NAME=\"${plugin_name}\"" "TP_VERSION=${version}" "TP_MIN_CLI=${min_cli}"
    "TP_NAMESPACE=\"${plugin_namespace}\"")
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/fakes")
  list(APPEND fake_targets ${target})
endforeach()

# A plug-in whose command "list" joins the core's reserved namespace "qd instance", which it
# does not declare itself.
add_executable(plugin_qd_instance "${CMAKE_CURRENT_LIST_DIR}/test_plugin.cpp")
target_link_libraries(plugin_qd_instance PRIVATE zt_sdk)
target_compile_definitions(plugin_qd_instance PRIVATE
  "TP_NAME=\"qd-lister\"" "TP_NAMESPACE=\"qd instance\"" "TP_ECHO_NAME=\"list\""
  "TP_DECLARES_NAMESPACE=0")
set_target_properties(plugin_qd_instance PROPERTIES
  RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/fakes")
list(APPEND fake_targets plugin_qd_instance)

# A plug-in whose command "search" joins the core namespace "catalog", where the built-in
# catalog plug-in's command of that name waits until something looks into the namespace.
add_executable(plugin_catalog_search "${CMAKE_CURRENT_LIST_DIR}/test_plugin.cpp")
target_link_libraries(plugin_catalog_search PRIVATE zt_sdk)
target_compile_definitions(plugin_catalog_search PRIVATE
  "TP_NAME=\"catalog-searcher\"" "TP_NAMESPACE=\"catalog\"" "TP_ECHO_NAME=\"search\""
  "TP_DECLARES_NAMESPACE=0")
set_target_properties(plugin_catalog_search PROPERTIES
  RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/fakes")
list(APPEND fake_targets plugin_catalog_search)

# Two versions of the plug-in "upd" linked without their symbols (a seventh of the size), for
# the tests that install it again and again: every install copies the binary twice.
foreach(variant "plugin_upd_1_0_0|1,0,0" "plugin_upd_1_1_0|1,1,0")
  string(REPLACE "|" ";" fields "${variant}")
  list(GET fields 0 target)
  list(GET fields 1 version)
  add_executable(${target} "${CMAKE_CURRENT_LIST_DIR}/test_plugin.cpp")
  target_link_libraries(${target} PRIVATE zt_sdk)
  target_compile_definitions(${target} PRIVATE
    "TP_NAME=\"upd\"" "TP_VERSION=${version}" "TP_MIN_CLI=0,5,0" "TP_NAMESPACE=\"upd\"")
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_link_options(${target} PRIVATE -s)
  endif()
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/fakes")
  list(APPEND fake_targets ${target})
endforeach()
