# The account screens' line icons, as Qt resources under ":/account/icons/".
file(GLOB nelvo_account_icon_files CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/presentation/icons/*.svg)
qt_add_resources(app nelvo_account_icons
    PREFIX /account/icons
    BASE ${CMAKE_CURRENT_LIST_DIR}/presentation/icons
    FILES ${nelvo_account_icon_files})
