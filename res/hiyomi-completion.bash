# bash completion for hiyomi: its commands, their options, and the preset
# names of the calendar folder for --preset=.

# The calendar folder the command line would work in: --folder on the line,
# the current folder when it has config/, the folder the window opened last,
# or Hiyomi in the documents folder (the home folder without one).
_hiyomi_folder() {
  local pattern='--folder[= ]([^ ]+)'
  if [[ "$COMP_LINE" =~ $pattern ]]; then
    local folder="${BASH_REMATCH[1]}"
    printf '%s\n' "${folder/#\~/$HOME}"
    return
  fi
  if [[ -d config ]]; then
    printf '%s\n' "$PWD"
    return
  fi
  local config="${XDG_CONFIG_HOME:-$HOME/.config}"
  local remembered
  remembered=$(sed -n 's/^folder=//p' "$config/hiyomi/hiyomi.ini" 2>/dev/null | head -n 1)
  if [[ -n "$remembered" && -d "$remembered" ]]; then
    printf '%s\n' "$remembered"
    return
  fi
  local documents="${XDG_DOCUMENTS_DIR:-}"
  if [[ -z "$documents" ]]; then
    documents=$(sed -n 's/^XDG_DOCUMENTS_DIR="\(.*\)"$/\1/p' "$config/user-dirs.dirs" 2>/dev/null)
    documents="${documents/#\$HOME/$HOME}"
  fi
  [[ -z "$documents" || "$documents" == "$HOME" ]] && documents="$HOME"
  printf '%s\n' "$documents/Hiyomi"
}

# Bash splits words at "=" too; the word being completed is taken from the
# line itself, and the completions lose their "--option=" again at the end.
_hiyomi() {
  local line="${COMP_LINE:0:COMP_POINT}"
  local cur="${line##*[[:space:]]}"
  local command="" word words=()
  read -ra words <<< "${line% *}"
  for word in "${words[@]:1}"; do
    case "$word" in
      holidays|days|page|export|print) command="$word"; break ;;
    esac
  done
  _hiyomi_complete "$cur" "$command"
  if [[ "$COMP_WORDBREAKS" == *=* && "$cur" == *=* ]]; then
    COMPREPLY=("${COMPREPLY[@]#*=}")
  fi
}

_hiyomi_complete() {
  local cur="$1" command="$2"

  case "$cur" in
    --preset=*)
      local folder names=() file
      folder=$(_hiyomi_folder)
      for file in "$folder"/config/*.cfg; do
        [[ -e "$file" ]] && names+=("${file##*/}")
      done
      local IFS=$'\n'
      COMPREPLY=($(compgen -P --preset= -W "${names[*]}" -- "${cur#--preset=}"))
      return
      ;;
    --folder=*)
      COMPREPLY=($(compgen -P --folder= -d -- "${cur#--folder=}"))
      return
      ;;
    --law=*) COMPREPLY=($(compgen -P --law= -W "2007 current" -- "${cur#--law=}")); return ;;
    --format=*) COMPREPLY=($(compgen -P --format= -W "bmp png pdf" -- "${cur#--format=}")); return ;;
    --paper=*) COMPREPLY=($(compgen -P --paper= -W "a4 a3 b5 letter" -- "${cur#--paper=}")); return ;;
    --per-sheet=*) COMPREPLY=($(compgen -P --per-sheet= -W "1 2" -- "${cur#--per-sheet=}")); return ;;
    --image=*) COMPREPLY=($(compgen -P --image= -f -- "${cur#--image=}")); return ;;
  esac

  local choices
  case "$command" in
    "") choices="holidays days page export print --folder= --help --version" ;;
    holidays) choices="--law= --names" ;;
    days) choices="--law=" ;;
    page) choices="--preset= --json --image= --dpi= --folder=" ;;
    export) choices="--year= --preset= --format= --dpi= --paper= --per-sheet= --marks --open --allow-missing-pictures --folder=" ;;
    print) choices="--printer= --year= --preset= --paper= --per-sheet= --marks --allow-missing-pictures --folder=" ;;
  esac
  COMPREPLY=($(compgen -W "$choices" -- "$cur"))
  [[ ${#COMPREPLY[@]} -eq 1 && ${COMPREPLY[0]} == *= ]] && compopt -o nospace
}

complete -F _hiyomi hiyomi
