# Timed boosts: the owned and running boost cards, the boosts screen and the main-screen
# badge with the total factor and time left.
target_sources(orvane_gameplay PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/Boost.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ActiveBoost.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BoostsList.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CurrentBoostDisplay.cpp)
target_link_libraries(orvane_gameplay PUBLIC orvane_playfab orvane_calculator)
orvane_add_test(gameplay_boosts_test
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/BoostsList_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/CurrentBoostDisplay_test.cpp
    DEPS orvane_gameplay)
