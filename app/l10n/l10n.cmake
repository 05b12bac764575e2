# The message catalogue: generated at build time from the translator-edited files in catalogue/.
# The generated sources live in the build tree only; a fault in a catalogue file stops the build
# with the file and key named.
find_package(Python3 3.9 REQUIRED COMPONENTS Interpreter)

set(NELVO_L10N_DIR ${CMAKE_CURRENT_LIST_DIR})
set(NELVO_L10N_CATALOGUE ${NELVO_L10N_DIR}/catalogue)
set(NELVO_L10N_GENERATOR ${NELVO_L10N_DIR}/generate_catalogue.py)
set(NELVO_L10N_OUT ${CMAKE_CURRENT_BINARY_DIR}/generated/l10n)
set(NELVO_L10N_LANGUAGES ar en fr ny pt)

set(nelvo_l10n_outputs ${NELVO_L10N_OUT}/app_localizations.h ${NELVO_L10N_OUT}/app_localizations.cpp)
set(nelvo_l10n_inputs ${NELVO_L10N_CATALOGUE}/schema.json)
foreach(language IN LISTS NELVO_L10N_LANGUAGES)
    list(APPEND nelvo_l10n_outputs ${NELVO_L10N_OUT}/app_localizations_${language}.cpp)
    list(APPEND nelvo_l10n_inputs ${NELVO_L10N_CATALOGUE}/${language}.json)
endforeach()

add_custom_command(
    OUTPUT ${nelvo_l10n_outputs}
    COMMAND Python3::Interpreter ${NELVO_L10N_GENERATOR} --catalogue ${NELVO_L10N_CATALOGUE} --out ${NELVO_L10N_OUT}
    DEPENDS ${NELVO_L10N_GENERATOR} ${nelvo_l10n_inputs}
    COMMENT "Generating the message catalogue"
    VERBATIM)
set_source_files_properties(${nelvo_l10n_outputs} PROPERTIES GENERATED TRUE SKIP_AUTOMOC ON SKIP_AUTOUIC ON)
target_sources(app PRIVATE ${nelvo_l10n_outputs})

# The generator's own refusals, on small broken catalogues, and the texts the product fixes. ctest
# only sees tests that exist once testing is enabled at the top level, which happens after this
# folder is read: defer the tests.
if(NELVO_BUILD_TESTS)
    cmake_language(EVAL CODE "
        cmake_language(DEFER DIRECTORY [[${CMAKE_SOURCE_DIR}]] CALL add_test
            NAME l10n_catalogue_generator
            COMMAND [[${Python3_EXECUTABLE}]] [[${CMAKE_SOURCE_DIR}/tests/l10n/catalogue_generator_test.py]]
                    [[${NELVO_L10N_GENERATOR}]] [[${NELVO_L10N_CATALOGUE}]])
        cmake_language(DEFER DIRECTORY [[${CMAKE_SOURCE_DIR}]] CALL add_test
            NAME l10n_fixed_texts
            COMMAND [[${Python3_EXECUTABLE}]] [[${CMAKE_SOURCE_DIR}/tests/l10n/fixed_texts_test.py]]
                    [[${NELVO_L10N_GENERATOR}]] [[${NELVO_L10N_CATALOGUE}]]
                    [[${CMAKE_SOURCE_DIR}/tests/l10n/fixed_texts]])
        cmake_language(DEFER DIRECTORY [[${CMAKE_SOURCE_DIR}]] CALL add_test
            NAME l10n_texts_equal_to_english
            COMMAND [[${Python3_EXECUTABLE}]] [[${CMAKE_SOURCE_DIR}/tests/l10n/texts_equal_to_english_test.py]]
                    [[${NELVO_L10N_CATALOGUE}]] [[${CMAKE_SOURCE_DIR}/tests/l10n/texts_equal_to_english.json]])
        cmake_language(DEFER DIRECTORY [[${CMAKE_SOURCE_DIR}]] CALL add_test
            NAME l10n_catalogue_typography
            COMMAND [[${Python3_EXECUTABLE}]] [[${CMAKE_SOURCE_DIR}/tests/l10n/catalogue_typography_test.py]]
                    [[${NELVO_L10N_CATALOGUE}]])
    ")
endif()

# The application's own texts for the toolkit's widgets, read by ToolkitTranslator from ":/l10n/toolkit/".
file(GLOB nelvo_toolkit_text_files CONFIGURE_DEPENDS ${NELVO_L10N_DIR}/toolkit/*.json)
qt_add_resources(app nelvo_toolkit_texts
    PREFIX /l10n/toolkit
    BASE ${NELVO_L10N_DIR}/toolkit
    FILES ${nelvo_toolkit_text_files})
