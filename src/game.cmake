# Game-side build steps that the globbing in CMakeLists.txt cannot express.

# Configuration tables: the records, readers and table classes are generated from the schema by
# plumora_tablegen (tools/tablegen) and compiled into plumora_config.
set(PLUMORA_TABLE_SCHEMA ${CMAKE_CURRENT_SOURCE_DIR}/config/TableSchema.json)
set(PLUMORA_TABLE_GEN_DIR ${PLUMORA_GENERATED_DIR}/config/cfg)
set(PLUMORA_TABLE_GEN_FILES)
foreach(name Enums Records TableClasses Tables TabrelConfigGetters)
  list(APPEND PLUMORA_TABLE_GEN_FILES ${PLUMORA_TABLE_GEN_DIR}/${name}.h ${PLUMORA_TABLE_GEN_DIR}/${name}.cpp)
endforeach()
add_custom_command(
  OUTPUT ${PLUMORA_TABLE_GEN_FILES}
  COMMAND plumora_tablegen ${PLUMORA_TABLE_SCHEMA} ${PLUMORA_TABLE_GEN_DIR}
  DEPENDS plumora_tablegen ${PLUMORA_TABLE_SCHEMA}
  COMMENT "Generating configuration table code"
  VERBATIM)
target_sources(plumora_config PRIVATE ${PLUMORA_TABLE_GEN_FILES})
