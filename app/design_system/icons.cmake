# The design system's line icons, as Qt resources under ":/design_system/icons/".
file(GLOB nelvo_icon_files CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/icons/svg/*.svg)
qt_add_resources(app nelvo_icons
    PREFIX /design_system/icons
    BASE ${CMAKE_CURRENT_LIST_DIR}/icons/svg
    FILES ${nelvo_icon_files})
