# A file's layer is read from its path; the build (tessra_ordner) and the include
# check of tests/schichten both read it here:
#   platform/*.cpp, *.h             platform (the Qt half platform/qt/ is a library of its own)
#   store/, reports/, elda/         domain, the whole folder
#   app/, payroll/, ui/             mix layers: each layer in the subfolder of its name,
#     fach/      domain
#     zustand/   the program state
#     fenster/   the windows
#     programm/  the start-up sequence
# Any other place in these folders has no layer.
set(TESSRA_SCHICHTEN platform domain zustand fenster programm)  # bottom up
set(TESSRA_DOMAINORDNER store reports elda)
set(TESSRA_GEMISCHTE_ORDNER app payroll ui)

# tessra_schicht(<path from the source root> <variable>): the file's layer, or
# empty when its path names none.
function(tessra_schicht pfad ergebnis)
  set(s "")
  if(pfad MATCHES "^platform/[^/]+$")
    set(s platform)
  elseif(pfad MATCHES "^([^/]+)/")
    set(ordner ${CMAKE_MATCH_1})
    if(ordner IN_LIST TESSRA_DOMAINORDNER)
      # A layer's subfolder here would say a layer the folder does not hold.
      if(NOT pfad MATCHES "/(fach|zustand|fenster|programm)/")
        set(s domain)
      endif()
    elseif(ordner IN_LIST TESSRA_GEMISCHTE_ORDNER AND pfad MATCHES "^[^/]+/(fach|zustand|fenster|programm)/")
      set(s ${CMAKE_MATCH_1})
      if(s STREQUAL "fach")
        set(s domain)
      endif()
    endif()
  endif()
  set(${ergebnis} "${s}" PARENT_SCOPE)
endfunction()
