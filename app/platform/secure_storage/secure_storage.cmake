# Windows data protection lives in crypt32.
if(WIN32)
    target_link_libraries(app PRIVATE crypt32)
endif()
