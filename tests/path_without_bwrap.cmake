# path_without_bwrap(FOLDER VARIABLE): FOLDER made a PATH of every program
# of the system's folders but bwrap, and VARIABLE set to it, so that a
# check run with it finds no bubblewrap.
function(path_without_bwrap folder variable)
  file(MAKE_DIRECTORY "${folder}")
  execute_process(COMMAND sh -c [[
  ln -s /usr/bin/* "$1"/
  for program in /bin/*; do
    [ -e "$1/${program##*/}" ] || ln -s "$program" "$1"/
  done
  rm -f "$1/bwrap"]] sh "${folder}")
  set(${variable} "${folder}" PARENT_SCOPE)
endfunction()
