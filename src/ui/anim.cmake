# Entry animations and the small looping movers of the main window.
target_sources(orvane_ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/EntryAnimBase.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SimpleEntryAnimHoriz.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SimpleEntryAnimVert.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SimpleEntryAnimScale.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Jiggle.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EasyMover.cpp)
target_link_libraries(orvane_ui PUBLIC orvane_engine_motion)
orvane_add_test(ui_anim_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/EntryAnim_test.cpp DEPS orvane_ui)
