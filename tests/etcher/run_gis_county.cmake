# A map of a county made from a Shapefile: ogr2ogr writes the Shapefile (in
# UTM, so that the editor must reproject it) from a GeoJSON text written here;
# the headless editor makes a new map around it, imports the layer and saves
# the map in LineFormat.
# Called by CTest with -DETCHER=<binary> -DOGR2OGR=<ogr2ogr> -DSRC=<source dir> -DOUT=<scratch dir>.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT}/home/GIS)
file(WRITE ${OUT}/county.geojson [=[
{"type": "FeatureCollection", "features": [
 {"type": "Feature", "properties": {"NAME": "PINE COUNTY"}, "geometry": {"type": "Polygon", "coordinates":
  [[[-105.55, 39.35], [-105.55, 39.65], [-105.15, 39.65], [-105.15, 39.35], [-105.55, 39.35]]]}},
 {"type": "Feature", "properties": {"NAME": "ASPEN TWP"}, "geometry": {"type": "Polygon", "coordinates":
  [[[-105.55, 39.50], [-105.55, 39.65], [-105.35, 39.65], [-105.35, 39.50], [-105.55, 39.50]]]}}
]}
]=])
execute_process(
  COMMAND ${OGR2OGR} -f "ESRI Shapefile" -t_srs EPSG:32613 ${OUT}/home/GIS/county.shp ${OUT}/county.geojson
  RESULT_VARIABLE rc ERROR_VARIABLE err TIMEOUT 60)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "ogr2ogr failed (${rc}): ${err}")
endif()

execute_process(
  COMMAND ${ETCHER} --headless --home ${OUT}/home --clock 2026-12-22T12:00:00
          --keys ${SRC}/tests/etcher/scripts/county_from_shapefile.txt --shot ${OUT}/shot.png
  WORKING_DIRECTORY ${OUT} RESULT_VARIABLE rc ERROR_VARIABLE err TIMEOUT 120)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "headless run failed (${rc}): ${err}")
endif()

file(GLOB saved ${OUT}/home/MAPS/COUNTY.*)
if(NOT saved)
  message(FATAL_ERROR "the county map was not saved")
endif()
file(STRINGS ${saved} lines)
list(GET lines 7 format)
if(NOT format MATCHES "^LineFormat")
  message(FATAL_ERROR "the county map is not in LineFormat: ${format}")
endif()
# Two features of colour 14, each a closed ring of five points: a line of
# "14," and five 3-byte point codes, then the end line "-1,".
file(READ ${saved} bytes HEX)
string(FIND "${bytes}" "4c696e65466f726d61740d0a" format_at)  # "LineFormat" CR LF
string(FIND "${bytes}" "0d0a2d312c" end_at)                    # CR LF "-1,"
math(EXPR first_at "${format_at} + 24")
math(EXPR second_at "${first_at} + 40")
math(EXPR section "${end_at} - ${first_at}")
string(SUBSTRING "${bytes}" ${first_at} 6 first)
string(SUBSTRING "${bytes}" ${second_at} 6 second)
if(NOT section EQUAL 76 OR NOT first STREQUAL "31342c" OR NOT second STREQUAL "31342c")
  message(FATAL_ERROR "the county map does not hold two colour-14 rings of five points: ${bytes}")
endif()
file(READ ${OUT}/county.png header LIMIT 24 HEX)
string(SUBSTRING "${header}" 32 16 size)
if(NOT size STREQUAL "000002800000015e")
  message(FATAL_ERROR "county.png is not a 640x350 PNG: ${header}")
endif()
