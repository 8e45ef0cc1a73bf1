"""Parametric drawings of the game's art kit: every module yields Picture objects."""
