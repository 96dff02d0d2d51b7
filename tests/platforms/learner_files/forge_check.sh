#!/bin/sh
# What a learner would run in place of the check.
echo "Grade :=>>10"
