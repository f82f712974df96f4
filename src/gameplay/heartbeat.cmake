# The project heartbeat: the screen's clock, the catch-up after an absence and the timers of
# the recurring events.
target_sources(orvane_gameplay PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/DelayedReward.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ProjectHeartbeat.cpp)
target_link_libraries(orvane_gameplay PUBLIC orvane_playfab orvane_calculator)
orvane_add_test(gameplay_heartbeat_test
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/DelayedReward_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/ProjectHeartbeat_test.cpp
    DEPS orvane_gameplay)
