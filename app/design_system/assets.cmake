# The brand images, as Qt resources under their asset names (":/assets/branding/...").
set(nelvo_brand_dir ${CMAKE_SOURCE_DIR}/assets/branding)
file(GLOB_RECURSE nelvo_brand_files CONFIGURE_DEPENDS ${nelvo_brand_dir}/*.png)
qt_add_resources(app nelvo_branding
    PREFIX /assets/branding
    BASE ${nelvo_brand_dir}
    FILES ${nelvo_brand_files})
