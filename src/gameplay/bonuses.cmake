# Phase bonuses and tapping: the bonuses screen with its rows and cards, the floating "+"
# amounts, the paying taps on the main window and the screen-wide tap animation.
target_sources(orvane_gameplay PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/Bonus.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PhaseBonuses.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BonusList.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BonusAmountDisplay.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BonusDisplayHandler.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MainTapHandler.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TapHandler.cpp)

orvane_add_test(gameplay_bonuses_test
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/BonusList_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/MainTapHandler_test.cpp
    DEPS orvane_gameplay)
