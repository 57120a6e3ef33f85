# Bash completion of zt's namespaces and commands, at every level: zt itself prints the names
# that may follow the words typed so far when "--generate-bash-completion" ends its line.
# Load it with `source scripts/zt-completion.bash`; installed, it is
# share/bash-completion/completions/zt, which bash-completion loads the first time zt is
# completed.

_zt_complete() {
  local program=${COMP_WORDS[0]}
  # The word as typed: a leading "~/" is not expanded in COMP_WORDS.
  if [[ $program == "~/"* ]]; then
    program=$HOME/${program#"~/"}
  fi
  local names
  names=$("$program" "${COMP_WORDS[@]:1:COMP_CWORD-1}" --generate-bash-completion 2>/dev/null) ||
    return 0
  local IFS=$'\n'
  # After a command zt offers nothing: bash then completes file names (-o default).
  COMPREPLY=($(compgen -W "$names" -- "${COMP_WORDS[COMP_CWORD]}"))
}

complete -o default -F _zt_complete zt
