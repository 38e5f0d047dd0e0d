#!/usr/bin/env bash
# Lands a work branch on main as a fast-forward, under a lock so that parallel work lands one
# branch at a time. The branch must already contain main (merge main into it first).
set -euo pipefail
branch="$1"
main_tree="$(git -C "$(dirname "$0")/.." worktree list --porcelain | awk '/^worktree /{w=$2} /^branch refs\/heads\/main$/{print w}')"
exec 9>/tmp/u3-land.lock
flock 9
git -C "$main_tree" merge --ff-only "$branch"
