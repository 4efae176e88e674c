# The packaged data every executable reads: <build>/share/lawnshot/assets. It sits below the
# executables' folder (<build>/bin) as an installed copy's sits below its prefix, so the game finds
# its data relative to itself in both. Source assets are copied in; the tables, the map assets and
# the fonts are generated straight into it, never into the source tree, so two build folders
# never race on one file and a fresh clone's first build has everything the game loads.
set(LAWNSHOT_DATA_DIR ${CMAKE_BINARY_DIR}/share/lawnshot/assets)
set(data_files)

set(level_table StreamingAssets/Config/LevelConfig.bytes)
set(language_table StreamingAssets/Config/Language.bytes)
set(ui_font Resources/Fonts/DejaVuSans.ttf)
set(cjk_font Resources/Fonts/DroidSansFallbackFull.ttf)

file(GLOB_RECURSE asset_files CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/assets ${CMAKE_SOURCE_DIR}/assets/*)
# source/ holds what the generated files are made from; the generated names are never copied.
list(FILTER asset_files EXCLUDE REGEX
  "^(source/|Resources/MapData/|${level_table}$|${language_table}$|${ui_font}$|${cjk_font}$)")
foreach(file ${asset_files})
  add_custom_command(OUTPUT ${LAWNSHOT_DATA_DIR}/${file}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/assets/${file} ${LAWNSHOT_DATA_DIR}/${file}
    DEPENDS ${CMAKE_SOURCE_DIR}/assets/${file})
  list(APPEND data_files ${LAWNSHOT_DATA_DIR}/${file})
endforeach()

# generate_table(TABLE FILE): assets/source/TABLE.csv -> the packaged table file FILE.
function(generate_table table file)
  add_custom_command(OUTPUT ${LAWNSHOT_DATA_DIR}/${file}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${LAWNSHOT_DATA_DIR}/StreamingAssets/Config
    COMMAND tablegen ${CMAKE_SOURCE_DIR}/assets/source/${table}.csv -o ${LAWNSHOT_DATA_DIR}/${file} --table ${table}
    DEPENDS tablegen ${CMAKE_SOURCE_DIR}/assets/source/${table}.csv
    COMMENT "Generating the ${table} table")
  set(data_files ${data_files} ${LAWNSHOT_DATA_DIR}/${file} PARENT_SCOPE)
endfunction()
generate_table(LevelConfig ${level_table})
generate_table(Language ${language_table})

# One map asset per assets/source/maps/<Name>.txt.
file(GLOB map_bitmaps CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/source/maps/*.txt)
foreach(bitmap ${map_bitmaps})
  get_filename_component(map_name ${bitmap} NAME_WE)
  set(map_asset ${LAWNSHOT_DATA_DIR}/Resources/MapData/${map_name}.json)
  add_custom_command(OUTPUT ${map_asset}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${LAWNSHOT_DATA_DIR}/Resources/MapData
    COMMAND mapgen ${bitmap} -o ${map_asset} --levels ${CMAKE_SOURCE_DIR}/assets/source/LevelConfig.csv
    DEPENDS mapgen ${bitmap} ${CMAKE_SOURCE_DIR}/assets/source/LevelConfig.csv
    COMMENT "Generating the map asset ${map_name}")
  list(APPEND data_files ${map_asset})
endforeach()

# The UI font is Debian's DejaVu Sans, found by the UI as "Fonts/DejaVuSans".
add_custom_command(OUTPUT ${LAWNSHOT_DATA_DIR}/${ui_font}
  COMMAND ${CMAKE_COMMAND} -E copy /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf ${LAWNSHOT_DATA_DIR}/${ui_font}
  DEPENDS /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
  COMMENT "Copying the UI font")
list(APPEND data_files ${LAWNSHOT_DATA_DIR}/${ui_font})

# The Chinese and Japanese texts use Debian's Droid Sans Fallback (Apache-2.0, fonts-droid-fallback),
# found by the language manager as "Fonts/DroidSansFallbackFull".
set(cjk_font_source /usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf)
add_custom_command(OUTPUT ${LAWNSHOT_DATA_DIR}/${cjk_font}
  COMMAND ${CMAKE_COMMAND} -E copy ${cjk_font_source} ${LAWNSHOT_DATA_DIR}/${cjk_font}
  DEPENDS ${cjk_font_source}
  COMMENT "Copying the CJK font")
list(APPEND data_files ${LAWNSHOT_DATA_DIR}/${cjk_font})

# The sound clips are synthesised from their recipe, one Resources/Audio/<name>.wav per clip named
# in it (read here so that the build knows every file the tool writes).
set(audio_recipe ${CMAKE_SOURCE_DIR}/assets/source/AudioClips.json)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${audio_recipe})
file(READ ${audio_recipe} audio_recipe_text)
string(JSON audio_clip_count LENGTH "${audio_recipe_text}" clips)
set(audio_clips)
math(EXPR audio_clip_last "${audio_clip_count} - 1")
foreach(index RANGE ${audio_clip_last})
  string(JSON clip_name GET "${audio_recipe_text}" clips ${index} name)
  list(APPEND audio_clips ${LAWNSHOT_DATA_DIR}/Resources/Audio/${clip_name}.wav)
endforeach()
add_custom_command(OUTPUT ${audio_clips}
  COMMAND audiogen ${audio_recipe} -o ${LAWNSHOT_DATA_DIR}/Resources/Audio
  DEPENDS audiogen ${audio_recipe}
  COMMENT "Synthesising the sound clips")
list(APPEND data_files ${audio_clips})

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
