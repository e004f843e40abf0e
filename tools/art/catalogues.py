def build(write, write_json, ctx):
    pass
