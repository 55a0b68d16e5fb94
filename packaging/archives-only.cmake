# cpack reads this file with CPACK_GENERATOR set to the generator at hand. The release is a
# folder that works wherever its user can write, since the program keeps its mirror, tree file
# and pictures beside itself; a system package (DEB, RPM, ...) would put it in /usr, where it
# cannot write. Only archives of the folder are made.
if(NOT CPACK_GENERATOR MATCHES "^(7Z|TBZ2|TGZ|TXZ|TZ|TZST|ZIP)$")
    message(FATAL_ERROR
        "Lindquay is released as a portable folder, not as a ${CPACK_GENERATOR} package: the "
        "program writes its mirror and tree file beside itself, so it cannot work from a "
        "system folder. Use an archive instead: cpack -G TGZ")
endif()
