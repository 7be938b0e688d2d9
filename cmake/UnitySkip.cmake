# Sources compiled on their own, outside the unity batches: their file-local helpers share names with a
# neighbour's in the same target, or the system headers they include define macros (X11's None, Window...).
set(PLUMORA_UNITY_SKIP
  src/engine/render/GlDriverProbe.cpp
  src/home/BuildInfoItem.cpp
  src/home/SkinLoader_ShopButton.cpp
  src/home/templates/HomeTemplates.cpp
  src/home/templates/ShopTemplates.cpp
  src/home/templates/SkinTipTemplates.cpp
  src/level/Panel_MainGame_LevelDarkCloud.cpp
  src/level/Panel_MainGame_LevelEnd.cpp
  src/level/templates/LevelWindowTemplates.cpp
  tests/boot/PlayerJourneyTest.cpp
  tests/config/LevelModeTablesTest.cpp
  tests/config/ShippedTextsTest.cpp
  tests/engine/tween/TweenTest.cpp
  tests/level/MapPropTest.cpp
  tests/player/DailyTest.cpp
  tests/player/EventKeysTest.cpp
  tests/ranking/RankdRequestsTest.cpp
  tools/artgen/SkinPackArt.cpp
)
list(TRANSFORM PLUMORA_UNITY_SKIP PREPEND ${CMAKE_SOURCE_DIR}/)
