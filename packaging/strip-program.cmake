# SPDX-License-Identifier: MIT
# Run by CPack on the files it is about to pack: strips the program as
# Debian's dh_strip does.
file(GLOB_RECURSE programs ${CPACK_TEMPORARY_DIRECTORY}/chrovant)
list(FILTER programs INCLUDE REGEX "/bin/chrovant$")
foreach(program ${programs})
    execute_process(COMMAND ${CPACK_CHROVANT_STRIP} --remove-section=.comment --remove-section=.note
                            ${program} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
if(NOT programs)
    message(FATAL_ERROR "no program to strip under ${CPACK_TEMPORARY_DIRECTORY}")
endif()
