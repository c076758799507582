# cmake "-DFOLDERS=a|b" -P CheckIncludes.cmake
# Fails when a C++ file under the folders includes a path that climbs out of a folder
# ("../"): such an include reaches any layer whatever the include roots say.
string(REPLACE "|" ";" folders "${FOLDERS}")
set(found "")
foreach(folder ${folders})
    file(GLOB_RECURSE files ${folder}/*.h ${folder}/*.hpp ${folder}/*.cpp ${folder}/*.inl)
    foreach(file ${files})
        file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][^\">]*\\.\\.[/\\\\]")
        foreach(line ${lines})
            string(APPEND found "\n  ${file}: ${line}")
        endforeach()
    endforeach()
endforeach()
if(found)
    message(FATAL_ERROR "includes that climb out of their folder (write the path from the layer's root):${found}")
endif()
