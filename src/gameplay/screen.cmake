# The project screen's frame: the illustrated main window and the bars above and below the
# phase list.
target_sources(orvane_gameplay PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ProjectGameWindow.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TopBar.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BottomBar.cpp)
target_link_libraries(orvane_gameplay PUBLIC orvane_calculator orvane_playfab)

orvane_add_test(gameplay_screen_test
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/ProjectGameWindow_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/TopBar_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/BottomBar_test.cpp
    DEPS orvane_gameplay)
