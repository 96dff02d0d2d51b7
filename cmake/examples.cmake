# The three programs, each in a folder of its name.
set(EXAMPLES type_sizes rect_area rect_area_input)

# example_program(<target> <source> [<output name>]): one console program,
# built the way the worked examples are. Also used for learners' programs.
function(example_program target source)
  add_executable(${target} "${source}")
  target_compile_features(${target} PRIVATE cxx_std_17)
  set_target_properties(${target} PROPERTIES CXX_EXTENSIONS OFF)
  if(ARGC GREATER 2)
    set_target_properties(${target} PROPERTIES OUTPUT_NAME "${ARGV2}")
  endif()

  if(MINGW)
    # Use msvcrt.dll's own printf and scanf rather than mingw-w64's
    # replacements, and carry no runtime DLL of the compiler's.
    target_compile_definitions(${target} PRIVATE __USE_MINGW_ANSI_STDIO=0)
    target_link_options(${target} PRIVATE -static)
  elseif(MSVC)
    # The examples teach scanf, which MSVC would otherwise reject as unsafe.
    target_compile_definitions(${target} PRIVATE _CRT_SECURE_NO_WARNINGS)
  elseif(CMAKE_EXECUTABLE_FORMAT STREQUAL "ELF")
    # The programs use nothing of libstdc++: do not load it at run time.
    target_link_options(${target} PRIVATE LINKER:--as-needed)
    if(CMAKE_SYSTEM_PROCESSOR MATCHES "^arm")
      # On ARM, g++ refers to the unwinder's personality routine even in
      # code that throws nothing: take it from the static libgcc rather
      # than load libgcc_s.so.1.
      target_link_options(${target} PRIVATE -static-libgcc)
    endif()
  endif()
endfunction()
