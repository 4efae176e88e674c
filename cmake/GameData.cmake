# The packaged data every executable reads: <build>/share/lawnshot/assets. It sits below the
# executables' folder (<build>/bin) as an installed copy's sits below its prefix, so the game finds
# its data relative to itself in both. Source assets are copied in; the level table, the map assets
# and the UI font are generated straight into it, never into the source tree, so two build folders
# never race on one file and a fresh clone's first build has everything the game loads.
set(LAWNSHOT_DATA_DIR ${CMAKE_BINARY_DIR}/share/lawnshot/assets)
set(data_files)

set(level_table StreamingAssets/Config/LevelConfig.bytes)
set(ui_font Resources/Fonts/DejaVuSans.ttf)

file(GLOB_RECURSE asset_files CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/assets ${CMAKE_SOURCE_DIR}/assets/*)
# source/ holds what the generated files are made from; the generated names are never copied.
list(FILTER asset_files EXCLUDE REGEX "^(source/|Resources/MapData/|${level_table}$|${ui_font}$)")
foreach(file ${asset_files})
  add_custom_command(OUTPUT ${LAWNSHOT_DATA_DIR}/${file}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/assets/${file} ${LAWNSHOT_DATA_DIR}/${file}
    DEPENDS ${CMAKE_SOURCE_DIR}/assets/${file})
  list(APPEND data_files ${LAWNSHOT_DATA_DIR}/${file})
endforeach()

add_custom_command(OUTPUT ${LAWNSHOT_DATA_DIR}/${level_table}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${LAWNSHOT_DATA_DIR}/StreamingAssets/Config
  COMMAND tablegen ${CMAKE_SOURCE_DIR}/assets/source/LevelConfig.csv -o ${LAWNSHOT_DATA_DIR}/${level_table}
    --table LevelConfig
  DEPENDS tablegen ${CMAKE_SOURCE_DIR}/assets/source/LevelConfig.csv
  COMMENT "Generating the level table")
list(APPEND data_files ${LAWNSHOT_DATA_DIR}/${level_table})

# One map asset per assets/source/maps/<Name>.txt.
file(GLOB map_bitmaps CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/source/maps/*.txt)
foreach(bitmap ${map_bitmaps})
  get_filename_component(map_name ${bitmap} NAME_WE)
  set(map_asset ${LAWNSHOT_DATA_DIR}/Resources/MapData/${map_name}.json)
  add_custom_command(OUTPUT ${map_asset}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${LAWNSHOT_DATA_DIR}/Resources/MapData
    COMMAND mapgen ${bitmap} -o ${map_asset}
    DEPENDS mapgen ${bitmap}
    COMMENT "Generating the map asset ${map_name}")
  list(APPEND data_files ${map_asset})
endforeach()

# The UI font is Debian's DejaVu Sans, found by the UI as "Fonts/DejaVuSans".
add_custom_command(OUTPUT ${LAWNSHOT_DATA_DIR}/${ui_font}
  COMMAND ${CMAKE_COMMAND} -E copy /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf ${LAWNSHOT_DATA_DIR}/${ui_font}
  DEPENDS /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
  COMMENT "Copying the UI font")
list(APPEND data_files ${LAWNSHOT_DATA_DIR}/${ui_font})

# The UI's sprites are drawn from their vector descriptions: one PNG per entry of sprites.json,
# under Resources/ at the entry's path.
set(sprite_sheet ${CMAKE_SOURCE_DIR}/assets/source/sprites.json)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${sprite_sheet})
file(READ ${sprite_sheet} sprite_json)
string(JSON sprite_count LENGTH "${sprite_json}" sprites)
set(sprite_files)
math(EXPR last_sprite "${sprite_count} - 1")
foreach(index RANGE ${last_sprite})
  string(JSON sprite_path MEMBER "${sprite_json}" sprites ${index})
  list(APPEND sprite_files ${LAWNSHOT_DATA_DIR}/Resources/${sprite_path}.png)
endforeach()
add_custom_command(OUTPUT ${sprite_files}
  COMMAND spritegen ${sprite_sheet} -o ${LAWNSHOT_DATA_DIR}/Resources
  DEPENDS spritegen ${sprite_sheet}
  COMMENT "Drawing the UI sprites")
list(APPEND data_files ${sprite_files})

add_custom_target(game_data ALL DEPENDS ${data_files})
install(DIRECTORY ${LAWNSHOT_DATA_DIR}/ DESTINATION share/lawnshot/assets)
