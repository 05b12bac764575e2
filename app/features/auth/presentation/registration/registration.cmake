# The outline icons of the registration wizard, as Qt resources under ":/registration/icons/".
file(GLOB nelvo_registration_icon_files CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/icons/*.svg)
qt_add_resources(app nelvo_registration_icons
    PREFIX /registration/icons
    BASE ${CMAKE_CURRENT_LIST_DIR}/icons
    FILES ${nelvo_registration_icon_files})
