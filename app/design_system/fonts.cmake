# Embeds the application's fonts as Qt resources under their asset names (":/assets/fonts/...").
# scripts/setup.d/fonts.sh fetches and checks them into third_party/fonts/; they are never committed.
set(NELVO_FONTS_DIR ${CMAKE_SOURCE_DIR}/third_party/fonts CACHE PATH "Folder holding the application's font files")
set(NELVO_FONT_FILES
    Inter-Regular.otf Inter-Medium.otf Inter-SemiBold.otf Inter-Bold.otf
    IBMPlexSansArabic-Regular.ttf IBMPlexSansArabic-Medium.ttf IBMPlexSansArabic-SemiBold.ttf
    IBMPlexSansArabic-Bold.ttf)
set(nelvo_font_paths "")
foreach(font IN LISTS NELVO_FONT_FILES)
    if(NOT EXISTS ${NELVO_FONTS_DIR}/${font})
        message(FATAL_ERROR "Font ${font} missing in ${NELVO_FONTS_DIR}; run scripts/setup-deps.sh first")
    endif()
    list(APPEND nelvo_font_paths ${NELVO_FONTS_DIR}/${font})
endforeach()
qt_add_resources(app nelvo_fonts
    PREFIX /assets/fonts
    BASE ${NELVO_FONTS_DIR}
    BIG_RESOURCES
    FILES ${nelvo_font_paths})
