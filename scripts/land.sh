#!/usr/bin/env bash
# Lands a work branch on main under a lock, so that parallel work lands one branch at a time.
# The branch should already contain a recent main (merge main into it and test first). When
# main has moved on since, the branch is merged in as long as that needs no conflict
# resolution; a conflict aborts and the branch owner merges main again.
set -euo pipefail
branch="$1"
main_tree="$(git -C "$(dirname "$0")/.." worktree list --porcelain | awk '/^worktree /{w=$2} /^branch refs\/heads\/main$/{print w}')"
exec 9>/tmp/u3-land.lock
flock 9
if git -C "$main_tree" merge --ff-only "$branch" 2>/dev/null; then
  exit 0
fi
if ! git -C "$main_tree" merge --no-edit "$branch"; then
  git -C "$main_tree" merge --abort
  echo "land.sh: $branch conflicts with main; merge main into it and try again" >&2
  exit 1
fi
