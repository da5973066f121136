# Installs the build into a fresh prefix and checks that the program lands with its picture
# beside it, each the very file the build made.
#
#   cmake -DBUILD_DIR=... -DPREFIX=... -DBINDIR=bin -DPROGRAM=<built voya>
#         -DPICTURE=<App48.png beside the built voya> [-DCONFIG=...] -P check_install.cmake

foreach(variable BUILD_DIR PREFIX BINDIR PROGRAM PICTURE)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "${variable} is not set")
    endif()
endforeach()

file(REMOVE_RECURSE ${PREFIX})
# A staging folder from the caller's environment would send the files elsewhere.
unset(ENV{DESTDIR})
set(config)
if(CONFIG)
    set(config --config ${CONFIG})
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX} ${config}
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${status}")
endif()

function(expect_same installed built)
    if(NOT EXISTS ${installed} OR IS_DIRECTORY ${installed})
        message(FATAL_ERROR "not installed: ${installed}")
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${installed} ${built}
        RESULT_VARIABLE differs)
    if(NOT differs EQUAL 0)
        message(FATAL_ERROR "${installed} is not the same file as ${built}")
    endif()
endfunction()

get_filename_component(program_name ${PROGRAM} NAME)
expect_same(${PREFIX}/${BINDIR}/${program_name} ${PROGRAM})
expect_same(${PREFIX}/${BINDIR}/App48.png ${PICTURE})
message(STATUS "installed ${PREFIX}/${BINDIR}/${program_name} with App48.png beside it")
file(REMOVE_RECURSE ${PREFIX})
