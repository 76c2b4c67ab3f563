# Sourced by the scripts that take counts: `whole_number VALUE LEAST MESSAGE` stops the script with
# MESSAGE and exit code 2 unless VALUE is written in digits only and is at least LEAST.
whole_number() {
  local value=$1 least=$2 message=$3
  if [[ ! $value =~ ^[0-9]+$ ]] || ((10#$value < least)); then
    echo "$message" >&2
    exit 2
  fi
}
