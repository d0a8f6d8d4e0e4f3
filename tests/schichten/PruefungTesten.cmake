# Runs IncludesPruefen.cmake on Beispiel/ and expects exactly its wrong includes.
execute_process(COMMAND ${CMAKE_COMMAND} -DWURZEL=${BEISPIEL} -P ${PRUEFUNG}
                RESULT_VARIABLE rc OUTPUT_VARIABLE aus ERROR_VARIABLE aus)
if(rc EQUAL 0)
  message(FATAL_ERROR "the wrong includes of Beispiel/ passed:\n${aus}")
endif()
set(erwartet
    "store/Falsch.cpp: #include \"app/zustand/Zustand.h\""
    "payroll/fach/Rechnung.cpp: #include \"platform/Komponenten.h\""
    "payroll/fach/Rechnung.cpp: #include \"ui/fenster/Fenster.h\""
    "app/zustand/Zustand.h: #include \"ui/fenster/Fenster.h\"")
foreach(z ${erwartet})
  string(FIND "${aus}" "${z}" pos)
  if(pos EQUAL -1)
    message(FATAL_ERROR "not reported: ${z}\n${aus}")
  endif()
endforeach()
string(REGEX MATCHALL "#include \"" gemeldet "${aus}")
list(LENGTH gemeldet n)
if(NOT n EQUAL 4)
  message(FATAL_ERROR "expected 4 wrong includes, got ${n}:\n${aus}")
endif()
