# Notification cards and the stack that orders and animates them.
target_sources(orvane_ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/Popup.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PopupContainer.cpp)
target_link_libraries(orvane_ui PUBLIC orvane_audio orvane_engine_motion)
orvane_add_test(ui_popups_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/Popup_test.cpp DEPS orvane_ui)
