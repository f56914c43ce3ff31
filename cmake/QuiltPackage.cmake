# The CMake package of the installed libraries (find_package(Quilt)). Included
# once every exported library is defined: the package has to find each Qt
# module that their interfaces link to, or a consumer fails at generate time
# on a Qt target that does not exist.
include(CMakePackageConfigHelpers)

get_property(exported GLOBAL PROPERTY QUILT_EXPORTED_TARGETS)
set(QUILT_PACKAGE_QT_COMPONENTS "")
foreach(target IN LISTS exported)
    get_target_property(libraries ${target} INTERFACE_LINK_LIBRARIES)
    foreach(library IN LISTS libraries)
        if(library MATCHES "^Qt6?::(.+)$")
            list(APPEND QUILT_PACKAGE_QT_COMPONENTS "${CMAKE_MATCH_1}")
        endif()
    endforeach()
endforeach()
list(REMOVE_DUPLICATES QUILT_PACKAGE_QT_COMPONENTS)
list(JOIN QUILT_PACKAGE_QT_COMPONENTS " " QUILT_PACKAGE_QT_COMPONENTS)

install(EXPORT QuiltTargets NAMESPACE Quilt:: DESTINATION "${QUILT_INSTALL_CMAKEDIR}")
configure_package_config_file("${CMAKE_CURRENT_LIST_DIR}/QuiltConfig.cmake.in"
    "${PROJECT_BINARY_DIR}/QuiltConfig.cmake" INSTALL_DESTINATION "${QUILT_INSTALL_CMAKEDIR}")
write_basic_package_version_file("${PROJECT_BINARY_DIR}/QuiltConfigVersion.cmake"
    COMPATIBILITY SameMajorVersion)
install(FILES "${PROJECT_BINARY_DIR}/QuiltConfig.cmake" "${PROJECT_BINARY_DIR}/QuiltConfigVersion.cmake"
    DESTINATION "${QUILT_INSTALL_CMAKEDIR}")
