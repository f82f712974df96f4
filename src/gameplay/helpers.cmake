# Helpers and abilities: the helper area of a card, the hire-and-train screen with its level
# steps, the ability controls and the list of all abilities.
target_sources(orvane_gameplay PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/HelperSection.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HelperOverlay.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HelperLevelDisplay.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HelperAbility.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HelperAbilityIcon.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HelperAbilityContainer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HelperAbilityList.cpp)

orvane_add_test(gameplay_helpers_test
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/HelperSection_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/HelperOverlay_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/HelperAbility_test.cpp
    DEPS orvane_gameplay)
