# The installed programs: "cmake --install <build> --prefix <folder>" puts the
# three programs in <folder>/lib/velmora with the resource modules beside
# them (each program finds the others and the modules in its own folder) and
# links to the programs in <folder>/bin.  Everything else a program reads at
# run time (pictures, help pages, the paper catalogue, the agreement) is
# built into it.
set(velmora_programs Pelorin MirevaFolibook PelorinUpdate)

install(TARGETS ${velmora_programs} RUNTIME DESTINATION ${VELMORA_INSTALL_PROGRAM_DIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/resources/album/QuillMark_Kor
                  ${PROJECT_SOURCE_DIR}/resources/album/QuillMark_Kor_IEdit
        DESTINATION ${VELMORA_INSTALL_PROGRAM_DIR})
# Relative links, so the prefix can be moved; a program started through its
# link still finds its folder (the link is resolved to the file).
foreach(program IN LISTS velmora_programs)
  install(CODE "
    set(prefix \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
    file(MAKE_DIRECTORY \"\${prefix}/${CMAKE_INSTALL_BINDIR}\")
    file(CREATE_LINK \"../${VELMORA_INSTALL_PROGRAM_DIR}/${program}\"
         \"\${prefix}/${CMAKE_INSTALL_BINDIR}/${program}\" SYMBOLIC)
    message(STATUS \"Linking: \${prefix}/${CMAKE_INSTALL_BINDIR}/${program}\")")
endforeach()
